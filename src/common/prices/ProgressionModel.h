#pragma once
#include <vector>

namespace common {

// A designer table that turns a level number into a value, so that a reward or a requirement can
// grow with the level (the level-end coins, the battle pass's wins per level).
class ProgressionModel {
public:
    virtual ~ProgressionModel() = default;
    virtual int GetMaxLevel() const = 0;
    virtual float GetValueForLevel(int level) const = 0;
};

// valueForLevel[0] is level 1's value; every level past the table takes the last value and a
// level of 0 or below answers as level 1. An empty table answers 0 (the price list refuses one).
class TableBasedProgression final : public ProgressionModel {
public:
    std::vector<float> valueForLevel;

    int GetMaxLevel() const override { return static_cast<int>(valueForLevel.size()); }
    float GetValueForLevel(int level) const override;

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("valueForLevel", s.valueForLevel); }
};

} // namespace common
