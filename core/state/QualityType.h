#pragma once

namespace game {

// Tens digit: colour tier; units digit: step within it. Merging moves one entry up.
enum class QualityType {
    Q10 = 10,
    Q20 = 20,
    Q30 = 30,
    Q40 = 40,
    Q41 = 41,
    Q42 = 42,
    Q50 = 50,
    Q51 = 51,
    Q52 = 52,
    Q60 = 60,
    Q61 = 61,
    Q62 = 62,
};

}  // namespace game
