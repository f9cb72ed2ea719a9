/*
 * Converts a SpriteDrawing between three forms: JSON in FromJson, the plain struct, and a
 * SpriteRenderer in ApplyTo and Of. FromJson does the checking and stops at the first problem,
 * while ApplyTo and Of copy the fields as they stand. Kind::None has no renderer shape of its own,
 * so ApplyTo writes it as a polygon without points and Of reads it back from there.
 */
#include "board/pieces/SpriteDrawing.h"

#include "engine/WorldRenderers.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace board {
namespace {

using nlohmann::json;

// None has no name here, so in JSON an empty drawing can only be written as null.
constexpr std::array<std::pair<std::string_view, SpriteDrawing::Kind>, 5> kKinds{{
    {"rect", SpriteDrawing::Kind::Rect},
    {"roundedRect", SpriteDrawing::Kind::RoundedRect},
    {"circle", SpriteDrawing::Kind::Circle},
    {"polygon", SpriteDrawing::Kind::Polygon},
    {"image", SpriteDrawing::Kind::Image},
}};

// The types are tested before get, since get<float> throws on a string; out is written only when
// both numbers are good.
bool ReadPoint(const json& j, engine::Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

} // namespace

void SpriteDrawing::ApplyTo(engine::SpriteRenderer& r) const {
    r.size = size;
    r.cornerRadius = cornerRadius;
    r.points = points;
    r.image = image;
    switch (kind) {
    case Kind::None: // no sprite: a polygon without points draws nothing
        r.shape = engine::SpriteShape::Polygon;
        // The points were copied above and must go: Of turns a two-point polygon into None but
        // keeps both points in the drawing.
        r.points.clear();
        break;
    case Kind::Rect:
        r.shape = engine::SpriteShape::Rect;
        break;
    case Kind::RoundedRect:
        r.shape = engine::SpriteShape::RoundedRect;
        break;
    case Kind::Circle:
        r.shape = engine::SpriteShape::Circle;
        break;
    case Kind::Polygon:
        r.shape = engine::SpriteShape::Polygon;
        break;
    case Kind::Image:
        r.shape = engine::SpriteShape::Image;
        break;
    }
}

SpriteDrawing SpriteDrawing::Of(const engine::SpriteRenderer& r) {
    SpriteDrawing d;
    d.size = r.size;
    d.cornerRadius = r.cornerRadius;
    d.points = r.points;
    d.image = r.image;
    switch (r.shape) {
    case engine::SpriteShape::Rect:
        d.kind = Kind::Rect;
        break;
    case engine::SpriteShape::RoundedRect:
        d.kind = Kind::RoundedRect;
        break;
    case engine::SpriteShape::Circle:
        d.kind = Kind::Circle;
        break;
    case engine::SpriteShape::Polygon:
        // An empty drawing put on a renderer by ApplyTo comes back as None here; 0, 1 or 2 points
        // count as empty, 3 make a Polygon.
        d.kind = r.points.size() < 3 ? Kind::None : Kind::Polygon;
        break;
    case engine::SpriteShape::Image:
        d.kind = Kind::Image;
        break;
    }
    return d;
}

std::optional<SpriteDrawing> SpriteDrawing::FromJson(const json& j, std::string& error) {
    if (j.is_null()) return SpriteDrawing{};
    // contains comes before j["kind"], because operator[] on a const json needs the key to exist.
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error = "a drawing is an object with a \"kind\"";
        return std::nullopt;
    }
    SpriteDrawing d;
    const std::string kind = j["kind"].get<std::string>();
    bool known = false;
    for (const auto& [name, k] : kKinds)
        if (name == kind) {
            d.kind = k;
            known = true;
        }
    if (!known) {
        error = "unknown drawing kind \"" + kind + "\"";
        return std::nullopt;
    }
    // The field is checked whatever the kind, so a bad "size" rejects a polygon too; a missing one
    // keeps the default of 1 by 1.
    if (j.contains("size") && !ReadPoint(j["size"], d.size)) {
        error = "\"size\" is [w, h]";
        return std::nullopt;
    }
    if (j.contains("cornerRadius")) {
        if (!j["cornerRadius"].is_number()) {
            error = "\"cornerRadius\" is a number";
            return std::nullopt;
        }
        d.cornerRadius = j["cornerRadius"].get<float>();
    }
    if (j.contains("points")) {
        if (!j["points"].is_array()) {
            error = "\"points\" is a list of [x, y]";
            return std::nullopt;
        }
        for (const auto& p : j["points"]) {
            engine::Vec2 v;
            if (!ReadPoint(p, v)) {
                error = "\"points\" is a list of [x, y]";
                return std::nullopt;
            }
            d.points.push_back(v);
        }
    }
    // Stands outside the "points" block so that a polygon with no "points" at all fails as well.
    if (d.kind == Kind::Polygon && d.points.size() < 3) {
        error = "a polygon needs at least 3 points";
        return std::nullopt;
    }
    if (j.contains("image")) {
        if (!j["image"].is_string()) {
            error = "\"image\" is an asset path";
            return std::nullopt;
        }
        d.image = j["image"].get<std::string>();
    }
    return d;
}

} // namespace board
