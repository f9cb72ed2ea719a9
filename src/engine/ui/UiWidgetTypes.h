#pragma once

namespace engine {

class FactoryRegistry;

// Scene-file readers of the widgets in this folder:
//   "HorizontalLayoutGroup", "VerticalLayoutGroup": "padding" {"left", "right", "top", "bottom"},
//       "spacing", "childAlignment" ("UpperLeft" ... "LowerRight"), "childControlWidth",
//       "childControlHeight", "childForceExpandWidth", "childForceExpandHeight", "reverseArrangement"
//   "GridLayoutGroup": "padding", "childAlignment", "cellSize", "spacing" [x, y], "startCorner"
//       ("UpperLeft", "UpperRight", "LowerLeft", "LowerRight"), "startAxis" ("Horizontal",
//       "Vertical"), "constraint" ("Flexible", "FixedColumnCount", "FixedRowCount"), "constraintCount"
//   "LayoutElement": "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
//       "flexibleWidth", "flexibleHeight"
//   "ContentSizeFitter": "horizontalFit", "verticalFit" ("Unconstrained", "MinSize", "PreferredSize")
//   "Toggle": "isOn", "graphic" {"ref"}, "group" {"ref"}; "ToggleGroup": "allowSwitchOff"
//   "SkeletonGraphic": "skeleton" (asset path), "color", "raycastTarget"
//   "UiParticleBurst": "count", the shape's "shape", "size", "cornerRadius", "image", "color",
//       "spreadRadius", "spreadTime", "duration", "stagger", "spreadEase", "ease" (ease names),
//       "curve", "endScale", "target" {"ref"} or "targetPoint" [x, y] (screen pixels)
//   "CutoutMask": "color"
//   "CustomScrollRect": the fields of "ScrollRect"; "CustomVerticalGrid": "spacing", "offsetX"
// Every one also reads "enabled".
void RegisterUiWidgets(FactoryRegistry& registry);

} // namespace engine
