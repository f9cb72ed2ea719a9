// level-check FILE...   checks level files; level-check --all [DIR] checks every level of DIR
// (default: the assets folder's levels) and its database.json's timed levels (also checked when
// named as a FILE): each has a time limit and bonus seconds for a continue. Prints each problem with the
// object's id; exits 1 when any file has one, 2 on a usage error. The settings come from the
// assets folder, found as the game finds it; --assets-dir DIR before the rest gives it.
#include "board/level/LevelDatabase.h"
#include "board/levelfile/LevelFileParser.h"
#include "board/levelfile/LevelValidator.h"
#include "common/setting/Setting.h"
#include "engine/Paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace board;

namespace {

bool Check(const fs::path& file, const Setting& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cout << file.string() << ": level: cannot be read\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ParseResult parsed = ParseLevelFile(text.str());
    std::vector<Problem> problems =
        parsed.data ? ValidateLevel(*parsed.data, settings, Winnability::Solve) : parsed.problems;
    for (const auto& p : problems)
        std::cout << file.string() << ": " << FormatProblem(p) << "\n";
    if (problems.empty()) std::cout << file.string() << ": ok\n";
    return problems.empty();
}

// The database's timed levels can be played: what its timer lists name exists, with a time limit
// and bonus seconds.
bool CheckDatabase(const fs::path& file) {
    LevelDatabase database;
    if (!database.LoadFromFile(file.string())) {
        std::cout << file.string() << ": database: cannot be read\n";
        return false;
    }
    const std::vector<std::string> problems = database.TimedLevelProblems();
    for (const auto& p : problems)
        std::cout << file.string() << ": " << p << "\n";
    if (problems.empty()) std::cout << file.string() << ": ok\n";
    return problems.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assetsDir;
    if (args.size() >= 2 && args[0] == "--assets-dir" && !args[1].empty()) {
        assetsDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "--assets-dir") {
        std::cerr
            << "usage: level-check [--assets-dir DIR] FILE... | level-check [--assets-dir DIR] --all [DIR]\n";
        return 2;
    }
    if (const std::string missing = engine::Paths::UseFoundAssets(assetsDir); !missing.empty()) {
        std::cerr << "level-check: " << missing << "\n";
        return 1;
    }
    const fs::path assets = engine::Paths::AssetsDir();
    std::vector<fs::path> files;
    std::vector<fs::path> databases;
    if (args[0] == "--all") {
        if (args.size() > 2) {
            std::cerr << "usage: level-check [--assets-dir DIR] --all [DIR]\n";
            return 2;
        }
        fs::path dir = args.size() == 2 ? fs::path(args[1]) : assets / "levels";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json" &&
                e.path().filename() != "database.json")
                files.push_back(e.path());
        if (ec || files.empty()) {
            std::cerr << "level-check: no level files in " << dir.string() << "\n";
            return 1;
        }
        std::sort(files.begin(), files.end());
        if (fs::is_regular_file(dir / "database.json", ec)) databases.push_back(dir / "database.json");
    } else {
        for (const auto& a : args)
            (fs::path(a).filename() == "database.json" ? databases : files).emplace_back(a);
    }
    const Setting settings = Setting::Load(assets / "settings" / "setting.json");
    bool allGood = true;
    for (const auto& f : files)
        allGood = Check(f, settings) && allGood;
    for (const auto& d : databases)
        allGood = CheckDatabase(d) && allGood;
    return allGood ? 0 : 1;
}
