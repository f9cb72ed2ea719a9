// mail-unpack [--assets-dir DIR] [FILE]   the support team's side of a support mail: reads the mail's
// text (a file, or standard input; the whole body as the mail program shows it, or just its
// {"GameData": ..., "OtherData": ...} block), unpacks both parts and prints the save's JSON and
// then the ids text. Exits 1, saying why, when there is no block or it does not unpack to a save.
// The packer's setting comes from the assets folder, found as the game finds it.
#include "engine/Log.h"
#include "engine/Paths.h"
#include "ui/settings/ContactUS.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    std::string assetsDir, file;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets-dir") == 0 && i + 1 < argc) {
            assetsDir = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || argv[i][0] == '-') {
            std::fputs("usage: mail-unpack [--assets-dir DIR] [FILE]\n", stderr);
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        } else {
            file = argv[i];
        }
    }
    if (const std::string missing = engine::Paths::UseFoundAssets(assetsDir); !missing.empty()) {
        std::fprintf(stderr, "mail-unpack: %s\n", missing.c_str());
        return 1;
    }
    std::string text;
    if (file.empty()) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "mail-unpack: cannot read %s\n", file.c_str());
            return 1;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The block is the mail's last part: from its opening brace to the last closing one.
    const std::size_t begin = text.find("{\"GameData\"");
    const std::size_t end = text.rfind('}');
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        std::fputs("mail-unpack: the text holds no {\"GameData\": ...} block\n", stderr);
        return 1;
    }
    const auto mail = ui::ContactUS::MailUnzip(std::string_view(text).substr(begin, end - begin + 1));
    if (!mail) {
        std::fputs("mail-unpack: the block does not unpack to a save (the lines above say why)\n", stderr);
        return 1;
    }
    std::cout << mail->GameData << "\n" << mail->OtherData << "\n";
    return 0;
}
