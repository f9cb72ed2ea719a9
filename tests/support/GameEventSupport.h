#pragma once
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "core/RaviDateTime.h"
#include "ecs/framework/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace gametest {

// An event asset whose save record is its own fields: started or not, since when, and whether it
// asks for a fail card.
class FakeGameEventSO final : public Ravi::GameEventSO {
public:
    struct Record final : Ravi::IGameEventData {
        bool started = false;
        Ravi::DateTime start;
        bool IsStarted() const override { return started; }
        Ravi::DateTime StartTime() const override { return start; }
    };

    explicit FakeGameEventSO(Ravi::GameEventType type, int priorityValue = 0,
                             Ravi::GameEventIconPosition column = Ravi::GameEventIconPosition::Left) {
        eventType = type;
        priority = priorityValue;
        iconPosition = column;
    }

    Record record;
    bool showFailContent = true;
    bool canStart = true;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager&) const override { return record; }
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override {
        world.GetPool<Ravi::GameEventAssetComponent>().Set(entity, {this});
    }
    bool IsShowFailContent(Ravi::DataManager&) const override { return showFailContent; }
    bool CanStarted(Ravi::DataManager&) const override { return canStart; }
};

// The game clock pinned at a game-clock time (the device is five hours ahead of it).
inline void PinGameClock(Ravi::DateTime gameTime) {
    Ravi::RaviDateTime::Initialise(
        {[] { return 0.0; }, [gameTime] { return gameTime + Ravi::TimeSpan::FromHours(5); }});
}

// A designer duration of days and hours.
inline Ravi::RaviTimeSpan Span(int days, int hours = 0) {
    Ravi::RaviTimeSpan s;
    s.days = days;
    s.hours = hours;
    return s;
}

inline Ravi::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *Ravi::DateTime::FromParts(year, month, day, hour, minute, second);
}

// Each case spoils a copy of a shipped asset; its check at load must refuse it, naming the field.
template <class Asset, class Case, std::size_t N>
void ExpectEachSpoilRefused(const Asset& shipped, const Case (&cases)[N], const std::string& name) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Asset copy = shipped;
        c.spoil(copy);
        Ravi::GameEventValidation validation(name);
        copy.Validate(validation, Ravi::TimeSpan::FromDays(7));
        ASSERT_FALSE(validation.ok());
        const bool named =
            std::any_of(validation.refusals().begin(), validation.refusals().end(),
                        [&](const std::string& r) { return r.find(c.field) != std::string::npos; });
        EXPECT_TRUE(named) << validation.refusals()[0];
    }
}

} // namespace gametest
