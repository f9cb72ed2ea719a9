#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the game asks of the desktop it runs on: opening a link with the user's handler, and the
// facts a support mail carries (version, device, system, language).
class Application {
public:
    // Starts a program from an argument vector (argv[0] is looked up on PATH); true when it
    // started. Never a shell: each argument reaches the program as one word, whatever it holds.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens url with the desktop's handler (xdg-open url). False, with a log line, when the
    // handler cannot be started; what the handler then does is its own affair.
    static bool OpenURL(const std::string& url);
    // Replaces the launcher (tests record the argument vector); returns the previous one. An
    // empty function puts the real one back.
    static Launcher SetLauncher(Launcher launcher);

    // The game's version, e.g. "0.1.0".
    static std::string version();
    // "Vendor Product" of the machine as the firmware names it, else the CPU architecture.
    static std::string deviceModel();
    // The distribution's name and the kernel, e.g. "Debian GNU/Linux 13 (trixie) (Linux 6.1.0)".
    static std::string operatingSystem();
    // The English name of the user's language from the locale settings (LC_ALL, LC_MESSAGES,
    // LANG, in that order), e.g. "German" for de_DE.UTF-8; "Unknown" for C, POSIX or a code
    // we have no name for.
    static std::string systemLanguage();
    // The same, from one locale text (testable without the environment).
    static std::string LanguageName(const std::string& locale);
};

} // namespace engine
