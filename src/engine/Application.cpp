/*
 * Opens links in the desktop's handler and describes the program and its host in readable text.
 * Links go through one replaceable launcher, kept in a function-local static that OpenURL calls
 * and SetLauncher swaps; the default one starts a child process. The host queries read system
 * files, uname or environment variables afresh on each call and fall back to a plainer answer when
 * a source gives nothing.
 */
#include "engine/Application.h"

#include "engine/Log.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

extern char** environ;

#ifndef KNOT_VERSION
#define KNOT_VERSION "0.0.0"
#endif

namespace engine {

namespace {

// True means the program was started, not that it did its work: the exit status is dropped. No
// shell takes part, so a link with spaces or an ampersand arrives as one argument.
bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The array only borrows the characters, so args must stay unchanged until the spawn returns.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself and need not set errno.
    if (err != 0) {
        Log::Error("Application: cannot start " + args[0] + ": " + std::strerror(err));
        return false;
    }
    // The handler may outlive the call by a while (it hands the link to a mail program); reap it
    // off the frame so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR retries; another error ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Application::Launcher& CurrentLauncher() {
    static Application::Launcher launcher = SpawnDetached;
    return launcher;
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // For text of spaces only, the line above has already emptied s and this one erases nothing.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// A missing or unreadable file gives an empty string, which the caller treats as no answer.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The PRETTY_NAME of os-release, without its quotes; empty when there is none.
std::string DistributionName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            std::string value = Trim(line.substr(12));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

} // namespace

bool Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Error("Application: no link to open");
        return false;
    }
    return CurrentLauncher()({"xdg-open", url});
}

// Hands back the launcher it replaces so that a caller can restore it later; an empty one brings
// back the default.
Application::Launcher Application::SetLauncher(Launcher launcher) {
    Launcher previous = std::move(CurrentLauncher());
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(SpawnDetached);
    return previous;
}

std::string Application::version() {
    return KNOT_VERSION;
}

std::string Application::deviceModel() {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Trimming covers a missing half: with no vendor, " X1" becomes "X1". With both missing the
    // result is empty and the machine name from uname stands in.
    std::string model = Trim(vendor + " " + product);
    if (!model.empty()) return model;
    utsname u{};
    return uname(&u) == 0 ? std::string(u.machine) : std::string("Unknown");
}

std::string Application::operatingSystem() {
    utsname u{};
    const std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
    const std::string distribution = DistributionName();
    return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

std::string Application::systemLanguage() {
    // POSIX gives these variables precedence in this order. The first non-empty one decides even
    // when its language is not known: LC_ALL=C gives "Unknown" whatever LANG says.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageName(value);
    }
    return LanguageName("");
}

std::string Application::LanguageName(const std::string& locale) {
    // The language code: the letters before "_", "." or "@" ("pt_BR.UTF-8" -> "pt").
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},   {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},   {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},    {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"}, {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
        {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"},
        {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
        {"sr", "Serbian"},    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"es", "Spanish"},
        {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"hi", "Hindi"},
    };
    // The whole code must match, so "fil_PH" yields "fil" and ends as "Unknown" rather than as
    // Finnish.
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return "Unknown";
}

} // namespace engine
