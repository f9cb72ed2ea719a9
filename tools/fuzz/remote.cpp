// The remote-configuration reader: any document is read without harm, and the values it reads,
// written as a document of the store, read back to the same values and the same text.
#include "FuzzCheck.h"
#include "common/remote/RemoteManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool ok = false;
    const Ravi::RemoteValues first = Ravi::RemoteManager::Read(fuzz::Text(data, size), &ok);
    if (!ok) return 0;
    const std::string written = Ravi::RemoteManager::ToJsonText(first);
    const Ravi::RemoteValues second = Ravi::RemoteManager::Read(written, &ok);
    fuzz::Check(ok, "written values do not read back", written);
    fuzz::Check(second == first, "written values read back as others", written);
    const std::string again = Ravi::RemoteManager::ToJsonText(second);
    fuzz::Check(again == written, "values read back are written as another text", written + "\n" + again);
    return 0;
}
