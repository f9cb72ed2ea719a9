#include "common/templates/PrefabHolder.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace Ravi {
namespace {
using nlohmann::json;

constexpr std::array<std::string_view, 2> kItemRequiredTypeNames{"Health", "Coin"};
constexpr std::array<std::string_view, 15> kGameEventTypeNames{
    "Empty",    "BattlePass",    "WinStreak",  "Spin",          "VideoMeter",
    "Bullseye", "CityOffer",     "CatFest",    "ChoseOneOffer", "TugOfWar",
    "Leagues",  "TreasureClimb", "BurgerFest", "DynamicEvent",  "BalloonRace"};

// An enum value written as its name or its number.
template <class E, std::size_t N>
bool ReadEnum(const json& j, const std::array<std::string_view, N>& names, E& out) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < 0 || v >= static_cast<long long>(N)) return false;
        out = static_cast<E>(v);
        return true;
    }
    if (!j.is_string()) return false;
    const auto text = j.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

bool FileExists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(engine::Paths::Asset(relative), ec);
}

template <class G>
concept FieldGroup = requires(G& g) {
    G::Fields(g, [](const char*, auto&) {});
};

// Walks the registry's fields against the asset's JSON, loading every named template file that
// exists and noting the rest for one summary line.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    template <FieldGroup G> void Group(const json& obj, const std::string& prefix, G& group) {
        std::set<std::string, std::less<>> known;
        G::Fields(group, [&](const char* key, auto& field) {
            known.emplace(key);
            const auto it = obj.find(key);
            Field(it == obj.end() ? kNull : *it, prefix + key, field);
        });
        for (const auto& [key, value] : obj.items())
            if (!known.contains(key)) Warn(prefix + key + ": no such field; ignored");
    }

    const std::vector<std::string>& missing() const { return missing_; }

private:
    inline static const json kNull = nullptr;

    void Field(const json& j, const std::string& path, TemplateRef& slot) {
        slot = nullptr;
        if (const auto file = Path(j, path)) {
            if (FileExists(*file))
                slot = engine::Template::Load(*file); // a broken file is logged by the loader
            else
                missing_.push_back(path + " (" + *file + ")");
        }
    }
    void Field(const json& j, const std::string& path, std::string& image) {
        image.clear();
        if (const auto file = Path(j, path)) {
            if (FileExists(*file))
                image = *file;
            else
                missing_.push_back(path + " (" + *file + ")");
        }
    }
    template <FieldGroup G> void Field(const json& j, const std::string& path, G& group) {
        if (!j.is_null() && !j.is_object()) Warn(path + ": not an object");
        Group(j.is_object() ? j : json::object(), path + ".", group);
    }
    void Field(const json& j, const std::string& path, std::vector<PrefabHolder::ItemUIPrefabData>& list) {
        list.clear();
        ForEachEntry(j, path, [&](const json& e, const std::string& at) {
            PrefabHolder::ItemUIPrefabData d;
            if (!ReadEnum(e.value("itemType", json()), kItemRequiredTypeNames, d.itemType))
                return Warn(at + ".itemType: not an ItemRequiredType; entry skipped");
            Field(e.value("prefab", json()), at + ".prefab", d.prefab);
            list.push_back(std::move(d));
        });
    }
    void Field(const json& j, const std::string& path,
               std::vector<PrefabHolder::GameEventIconParticle>& list) {
        list.clear();
        ForEachEntry(j, path, [&](const json& e, const std::string& at) {
            PrefabHolder::GameEventIconParticle p;
            if (!ReadEnum(e.value("type", json()), kGameEventTypeNames, p.type))
                return Warn(at + ".type: not a GameEventType; entry skipped");
            Field(e.value("particle", json()), at + ".particle", p.particle);
            list.push_back(std::move(p));
        });
    }

    template <class F> void ForEachEntry(const json& j, const std::string& path, F&& read) {
        if (j.is_null()) return;
        if (!j.is_array()) return Warn(path + ": not a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (j[i].is_object())
                read(j[i], at);
            else
                Warn(at + ": not an object; entry skipped");
        }
    }

    // The file a field names; nothing for an empty field, which is noted as not named.
    std::optional<std::string> Path(const json& j, const std::string& path) {
        if (j.is_string() && !j.get<std::string>().empty()) return j.get<std::string>();
        if (!j.is_null() && !j.is_string()) Warn(path + ": not a file path");
        missing_.push_back(path + " (not named)");
        return std::nullopt;
    }

    void Warn(const std::string& what) const {
        engine::Log::Warning("PrefabHolder " + source_ + ": " + what);
    }

    std::string source_;
    std::vector<std::string> missing_;
};
} // namespace

TemplateRef PrefabHolder::GameEventPrefabs::GetIconParticle(GameEventType type) const {
    for (const auto& entry : iconParticles)
        if (entry.type == type) return entry.particle;
    return nullptr;
}

TemplateRef PrefabHolder::GetFailContent(Game::ManagerSystem::FailType type) const {
    using Game::ManagerSystem::FailType;
    switch (type) {
    case FailType::OutOfSlots:
        return slotFailContent;
    case FailType::BombExploded:
        return bombFailContent;
    case FailType::IceLast:
        return iceFailContent;
    case FailType::ShutterLast:
        return shutterFailContent;
    case FailType::TimeOut:
        return timeOutFailContent;
    default:
        return nullptr;
    }
}

bool PrefabHolder::LoadFromJsonText(std::string_view text, std::string_view sourceName) {
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error("PrefabHolder " + std::string(sourceName) +
                           ": not a JSON object; every template left empty");
        *this = PrefabHolder{};
        return false;
    }
    Reader reader{std::string(sourceName)};
    reader.Group(doc, "", *this);
    if (!reader.missing().empty()) {
        std::string line = "PrefabHolder " + std::string(sourceName) + ": " +
                           std::to_string(reader.missing().size()) + " templates left empty (no file yet):";
        for (const auto& m : reader.missing())
            line += " " + m + ";";
        line.pop_back();
        engine::Log::Warning(line);
    }
    return true;
}

bool PrefabHolder::LoadFromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("PrefabHolder: cannot read '" + file + "'; every template left empty");
        *this = PrefabHolder{};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromJsonText(text.str(), file);
}

} // namespace Ravi
