#include "events/tugofwar/TugOfWarComponents.h"

#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace GameEvents::TugOfWar {

void TugOfWarMenuAnimComponent::SetFlagFill(float fillAmount) {
    engine::SkeletonGraphic* view = skeletalView.Get();
    if (!view || !view->skeletonData()) return;
    currentFill = fillAmount;
    const auto* flag = view->skeletonData()->FindAnimation(flagAnim);
    if (flag) view->PoseAt(flagAnim, std::clamp(fillAmount, 0.f, 1.f) * flag->duration);
}

std::array<int, 3> ScoreDigits(int score) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%03d", std::max(0, score));
    std::array<int, 3> digits{};
    for (std::size_t i = 0; i < digits.size() && static_cast<int>(i) < n; ++i)
        digits[i] = text[i] - '0';
    return digits;
}

float FlagFill(int playerScore, int opponentScore) {
    const double total = static_cast<double>(playerScore) + static_cast<double>(opponentScore);
    if (total <= 0) return 0.5f;
    return static_cast<float>(1.0 - static_cast<double>(playerScore) / total);
}

int ScoreRolls(int oldScore, int newScore, std::array<DigitRoll, 3>& out) {
    const auto from = ScoreDigits(oldScore), to = ScoreDigits(newScore);
    int largest = 0;
    for (std::size_t i = 0; i < 3; ++i)
        largest = std::max(largest, std::abs(to[i] - from[i]));
    const float duration = 0.1f * static_cast<float>(largest);
    int count = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (to[i] == from[i]) continue;
        out[static_cast<std::size_t>(count++)] = {static_cast<int>(i),
                                                  {to[i] >= from[i], to[i], from[i], duration}};
    }
    return count;
}

} // namespace GameEvents::TugOfWar
