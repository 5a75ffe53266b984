// tabc <record>.csv <output>: compiles one table source into the binary table
// the game loads from "Tabs/<record>". On any error it names the file, row and
// column, writes nothing and exits with 1.

#include <cstdio>

#include "tools/tabc/TableCompiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tabc <record>.csv <output file>\n");
        return 2;
    }
    const game::tabc::CompileResult result = game::tabc::compileFile(argv[1]);
    if (result.error) {
        std::fprintf(stderr, "tabc: %s\n", result.error->c_str());
        return 1;
    }
    std::string error;
    if (!game::tabc::writeTableFile(argv[2], result.bytes, error)) {
        std::fprintf(stderr, "tabc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
