#pragma once

namespace common {

// Scene-file readers of this folder's behaviours:
//   "LoadingUI": "loading" {"ref"} (an Image), "extraTime", "curve" {"keys": [...]}
//   "Tutorial" (Ravi::Tutorial): "tutorialPanel", "mask", "handle" {"ref"}
//   "SkeletonTrackControl": "skeletalView" {"ref"} (a SkeletonGraphic; its own object's when
//       absent), "startAnimName", "animationList" [{"animationName", "trackIndex", "loop",
//       "delay"}], "playOnAwake"
//   "CustomImage": the fields of an Image
//   "LeaderBoardManager" (ui::LeaderBoardManager): "animEase" (ease name), "animSpeed",
//       "minMaxAnimDuration" [min, max], "contentPosResetCount", "viewCount"
void RegisterUiHelperTypes();

} // namespace common
