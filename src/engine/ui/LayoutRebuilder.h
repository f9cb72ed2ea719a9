#pragma once
#include "engine/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

// Lays UI out: works out the sizes layout elements ask for, from the innermost group outwards,
// then sets rectangles from the outermost inwards; widths first, then heights (which may depend
// on them). Layouts are redone only when something marks them, in one step of the frame before
// drawing; a frame in which nothing was marked costs nothing here.
class LayoutRebuilder {
public:
    // Lays out everything below layoutRoot now (code that reads the positions in the same frame).
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Asks for the layout rect belongs to to be redone before the next drawing: the outermost of
    // the chain of active layout groups above rect, or rect itself when it has an active layout
    // controller. Nothing happens when no layout concerns rect. Layout groups and elements call it
    // themselves when they change, are switched on or off, or their children come, go or are
    // switched on or off; code that resizes a laid-out rectangle through its fields calls it.
    static void MarkLayoutForRebuild(RectTransform& rect);

    // Frame driver: redoes the layouts marked since the last call.
    static void RebuildDirtyLayouts();
    // Layouts marked and not redone yet.
    static std::size_t pendingCount();

private:
    static std::vector<Handle<RectTransform>>& Pending();
    // Innermost first: each controller works out its sizes along axis from its children's.
    static void Calculate(GameObject& o, int axis);
    // Outermost first: each controller sets rectangles along axis, its own before its children's.
    static void Control(GameObject& o, int axis);
};

} // namespace engine
