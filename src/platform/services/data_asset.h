// Configuration objects stored in the content as JSON ("<path>.json").
//
//   struct GameConfig : reef::RecordAsset<GameConfig> {
//       int startCoins = 3000;
//       REEF_FIELDS(GameConfig, startCoins)
//   };
//   auto config = reef::Resources::LoadAsset<GameConfig>("config/GameConfig");
#pragma once

#include <string>
#include <string_view>

#include "platform/services/json_record.h"

namespace reef {

class DataAsset {
  public:
    virtual ~DataAsset() = default;
    // Reads the asset's values from JSON text; false when the text is not usable at all.
    virtual bool ReadJson(std::string_view text) = 0;

    // The file name without extension, set by the loader.
    const std::string& AssetName() const { return assetName_; }
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

  private:
    std::string assetName_;
};

// A data asset whose fields are declared with REEF_FIELDS and read with the lenient JSON
// record reader (missing members keep their defaults).
template <class T>
class RecordAsset : public DataAsset {
  public:
    bool ReadJson(std::string_view text) override {
        return reef::ReadJson(text, static_cast<T&>(*this));
    }
};

}  // namespace reef
