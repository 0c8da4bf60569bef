// Builders of the loading scene and the game scene.
#pragma once

namespace reef {
class Scene;
}

void BuildLoadingScene(reef::Scene& scene);
void BuildGameScene(reef::Scene& scene);
