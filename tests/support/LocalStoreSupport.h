#pragma once
#include "services/shop/IAPManager.h"
#include "services/shop/LocalStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The game's store becomes a local store over the shipped catalogue, answering as the script
// text says (the --store-script document); IAPManager::Reset() ends it.
inline void UseLocalStoreScript(const std::string& scriptText) {
    std::string error;
    auto script = services::StoreScript::FromJsonText(scriptText, error);
    ASSERT_TRUE(script) << error;
    IAPManager::Reset();
    IAPManager::UseStore(std::make_unique<services::LocalStore>(
        services::LocalStore::LoadPrices(std::string(KNOT_TEST_ASSETS_DIR) + "/settings/storeCatalogue.json"),
        std::move(*script), std::filesystem::path()));
}
