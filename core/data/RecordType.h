#pragma once
// One record type as the loader and the table compiler see it: its name, its
// columns in declaration order with their kinds, and its table.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/data/ColumnKind.h"
#include "core/data/StaticDataManager.h"
#include "core/data/TableBytes.h"
#include "core/data/configTable.h"

namespace game {

// A table read from its file but not yet in place: the start-up load parses
// tables side by side and installs them in table order.
class ParsedTable {
public:
    virtual ~ParsedTable() = default;
    // Makes it the record type's Tables.
    virtual void install() = 0;
};

struct ColumnInfo {
    std::string_view name;
    ColumnKind kind;
};

class RecordType {
public:
    virtual ~RecordType() = default;

    virtual std::string_view name() const = 0;
    std::string fullName() const { return "Template." + std::string(name()); }
    // Rows found by the decimal text of OrderId instead of the number.
    virtual bool keyIsText() const = 0;
    virtual const std::vector<ColumnInfo>& columns() const = 0;

    // Parses the file into the type's Tables; throws TableFormatError.
    virtual void LoadBytes(TableBytes bytes) const = 0;
    // Parses the file leaving Tables alone (safe beside other types' parses);
    // throws TableFormatError.
    virtual std::unique_ptr<ParsedTable> parse(TableBytes bytes) const = 0;
    virtual bool isLoaded() const = 0;
    virtual std::size_t rowCount() const = 0;
    // Forgets the table (tests start each case from nothing).
    virtual void unload() const = 0;
};

template <class T>
class ParsedTableOf final : public ParsedTable {
public:
    using Map = typename decltype(T::Tables)::value_type;
    explicit ParsedTableOf(Map table) : table_(std::move(table)) {}
    void install() override { T::Tables = std::move(table_); }

private:
    Map table_;
};

template <class T>
class RecordTypeOf final : public RecordType {
public:
    RecordTypeOf() {
        for (const auto& column : T::Columns()) columns_.push_back({column.name, column.kind});
    }

    std::string_view name() const override { return T::kName; }
    bool keyIsText() const override { return std::is_base_of_v<configTable<T>, T>; }
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    void LoadBytes(TableBytes bytes) const override { T::LoadBytes(bytes); }
    std::unique_ptr<ParsedTable> parse(TableBytes bytes) const override {
        using Map = typename ParsedTableOf<T>::Map;
        return std::make_unique<ParsedTableOf<T>>(
            StaticDataManager::LoadBytes<typename Map::key_type, T>(bytes));
    }
    bool isLoaded() const override { return T::Tables.has_value(); }
    std::size_t rowCount() const override { return T::Tables ? T::Tables->size() : 0; }
    void unload() const override { T::Tables.reset(); }

private:
    std::vector<ColumnInfo> columns_;
};

// The game's record types, in a fixed order (battle tables, then lobby tables).
const std::vector<const RecordType*>& allRecordTypes();
const RecordType* findRecordType(std::string_view name);

}  // namespace game
