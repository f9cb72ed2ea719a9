// The save reader: any text is read without harm, and a save it accepts is written, read and
// written again to the same text and the same record.
#include "FuzzCheck.h"
#include "common/save/Data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Ravi::SaveParseResult first = Ravi::ParseSave(fuzz::Text(data, size));
    if (!first.data) return 0;
    const std::string written = Ravi::SaveToJson(*first.data);
    const Ravi::SaveParseResult second = Ravi::ParseSave(written);
    fuzz::Check(second.data.has_value(), "a written save does not read back", written);
    fuzz::Check(*second.data == *first.data, "a written save reads back as another record", written);
    const std::string again = Ravi::SaveToJson(*second.data);
    fuzz::Check(again == written, "a save read back is written as another text", written + "\n" + again);
    return 0;
}
