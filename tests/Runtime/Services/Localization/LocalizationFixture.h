/*
 * Sets up and clears away the surroundings a localization test needs, so that each test starts
 * from known files, settings and device. SetUp points the engine's folders into the temporary one,
 * writes the settings and drops state kept by the library. A test then writes JSON with the
 * helpers and triggers the load that reads it, in that order.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runtime/Services/Localization/DataLoader.h"
#include "Runtime/Services/Localization/Localization.h"
#include "engine/async/MainThread.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

// A temporary install: shipped files, persistent data and the settings asset, a device locale,
// and the library's process-wide state reset on both ends.
class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        engine::MainThread::BindToCurrentThread();
        engine::Folders::SetStreamingAssetsPath(folder / "streaming");
        engine::Folders::SetDataPath(folder / "data");
        engine::CreateFolder(folder / "data");
        engine::AtomicWrite(folder / "data/LocalizationData.json", R"({"englishLangId":"en"})");
        // Comes after the settings file is written, so that the next access reads this file and
        // not values kept from before.
        Reset();
        SetDevice("en", "US");
    }
    void TearDown() override {
        // Runs queued work while this test's state still exists; after Reset it would act on
        // cleared state.
        engine::MainThread::Drain();
        Reset();
        Orvane::Localization::Localization::StringFormatter =
            std::make_shared<Orvane::Localization::DefaultStringFormatter>();
    }
    static void Reset() {
        using namespace Orvane::Localization;
        Internal::DataHolder::ResetForTests();
        Internal::LocalizationData::ResetForTests();
        SelectedLanguageCache::ResetForTests();
    }
    void SetDevice(std::string locale, std::string region) {
        // The sources capture copies, so they outlive the arguments.
        Orvane::Localization::SelectedLanguageCache::LocaleSource = [locale] { return locale; };
        Orvane::Localization::SelectedLanguageCache::RegionSource = [region] { return region; };
    }
    void Shipped(const std::string& name, const std::string& json) {
        engine::CreateFolder(folder / "streaming/Localization");
        // A failed write ends this helper only; the calling test continues.
        ASSERT_TRUE(engine::AtomicWrite(folder / ("streaming/Localization/" + name), json));
    }
    void Downloaded(const std::string& name, const std::string& json) {
        engine::CreateFolder(folder / "persistent/RemoteLocalization");
        ASSERT_TRUE(engine::AtomicWrite(folder / ("persistent/RemoteLocalization/" + name), json));
    }
    // The list is pasted in as raw JSON, so it must be an array such as ["en","ar"], quotes
    // included.
    void Metadata(const std::string& languages, const std::string& version = "2.1") {
        Shipped("localization_metadata.json",
                R"({"build_time_languages":)" + languages + R"(,"kmr_i18n_version":")" + version + R"("})");
    }
    static void Select(const std::string& id, std::function<void()> done = nullptr) {
        auto task = Orvane::Localization::Localization::SetPreferredLanguageAsync(id, std::move(done));
        // The change has to be complete on return, which lets tests check its effect on the next
        // line.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }

    TempFolder folder;
    LogCapture log;
};
