// The support mail's link from its inputs: the two addresses of the settings asset (first and
// second line) and a body (the rest). Whatever they hold, the link keeps its shape: one "?",
// the addresses and texts percent-encoded, and an address that passes the check reads back whole.
#include "FuzzCheck.h"
#include "ui/settings/ContactUS.h"

#include <string>

namespace {

std::string Decoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::Text(data, size);
    const auto line = [&rest] {
        const std::size_t end = rest.find('\n');
        const std::string_view first = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return std::string(first);
    };
    const std::string to = line();
    const std::string cc = line();
    const ui::ContactUS::Settings settings = ui::ContactUS::Checked({to, cc, 16000}, "fuzz");
    const std::string link = ui::ContactUS::MailLink(std::string(rest), "subject", settings);
    fuzz::Check(link.starts_with("mailto:"), "the link is no mail link", link);
    fuzz::Check(link.find('?') == link.rfind('?'), "more than one query in the link", link);
    fuzz::Check(link.find_first_of(" \r\n\t#\"<>") == std::string::npos, "a raw delimiter in the link", link);
    const std::string_view address = std::string_view(link).substr(7, link.find('?') - 7);
    fuzz::Check(Decoded(address) == settings.supportMail, "the address does not read back", link);
    fuzz::Check(settings.supportMail.empty() || ui::ContactUS::IsMailAddress(settings.supportMail),
                "an address passed that is none", settings.supportMail);
    return 0;
}
