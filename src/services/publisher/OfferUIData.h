#pragma once
#include "common/json/JsonFields.h"
#include "engine/Math.h"

#include <string>
#include <vector>

// A server-defined offer screen of the publisher's live-operations service: a container size and
// its positioned elements. Data only; nothing in the game builds or shows it yet. The field
// names are the JSON keys.
namespace services {

struct ContainerData {
    float width = 0, height = 0;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("width", s.width);
        v("height", s.height);
    }
};

struct ComponentData {
    std::string type, url;
    float x = 0, y = 0, width = 0, height = 0;
    std::string characters, action;
    int font_size = 0;
    std::string animation_url, font_post_script_name;
    engine::Color stroke{};
    float stroke_weight = 0;
    engine::Color fill{};
    float rotation = 0;
    std::string name, text_align_horizontal, text_align_vertical;
    float real_w = 0, real_h = 0;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("type", s.type);
        v("url", s.url);
        v("x", s.x);
        v("y", s.y);
        v("width", s.width);
        v("height", s.height);
        v("characters", s.characters);
        v("action", s.action);
        v("font_size", s.font_size);
        v("animation_url", s.animation_url);
        v("font_post_script_name", s.font_post_script_name);
        v("stroke", s.stroke);
        v("stroke_weight", s.stroke_weight);
        v("fill", s.fill);
        v("rotation", s.rotation);
        v("name", s.name);
        v("text_align_horizontal", s.text_align_horizontal);
        v("text_align_vertical", s.text_align_vertical);
        v("real_w", s.real_w);
        v("real_h", s.real_h);
    }
};

struct OfferUIData {
    ContainerData container;
    std::vector<ComponentData> components;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("container", s.container);
        v("components", s.components);
    }
};

} // namespace services
