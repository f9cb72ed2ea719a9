// The time service's reply: any body is read without harm; the time text it carries survives a
// reply written around it, and a date it reads is written and read back to the same second.
#include "FuzzCheck.h"
#include "core/DateTime.h"
#include "core/TimeApiRequest.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Ravi::DateTime;
    const auto reply = Ravi::TimeApiRequest::ReadJsonData(fuzz::Text(data, size));
    if (!reply) return 0;
    const std::string written = nlohmann::json{{"currentLocalTime", reply->currentLocalTime}}.dump();
    const auto again = Ravi::TimeApiRequest::ReadJsonData(written);
    fuzz::Check(again && again->currentLocalTime == reply->currentLocalTime,
                "a written reply reads back otherwise", written);

    const auto time = DateTime::ParseInvariant(reply->currentLocalTime);
    if (!time) return 0;
    const std::string text = time->ToInvariantString();
    const auto back = DateTime::ParseInvariant(text);
    fuzz::Check(back.has_value(), "a written date does not read back", text);
    // The written form has whole seconds.
    fuzz::Check(back->Ticks() == time->Ticks() - time->Ticks() % Ravi::TimeSpan::TicksPerSecond,
                "a written date reads back as another instant", text);
    fuzz::Check(back->ToInvariantString() == text, "a date read back is written as another text", text);
    return 0;
}
