#pragma once

#include <gtest/gtest.h>
#include <string>

#include "app/GameManager.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "kit/JavaSide.h"
#include "kit/TempDir.h"

namespace shelltest {

/// The stored-settings store and the writable folder are one per process; each test
/// gets a fresh file and folder of its own and the old ones back afterwards.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedStorePath_ = store()->getFilePath();
        savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
        store()->setFilePath(dir.file("settings.txt"));
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        store()->setFilePath(savedStorePath_);
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
    }

    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
    /// Reads the file again, as the next run of the game would.
    void reload() { store()->setFilePath(dir.file("settings.txt")); }

    kit::TempDir dir;

private:
    std::string savedStorePath_;
    std::string savedWritable_;
};

/// Fresh stored settings plus the recording Java side with nothing programmed and
/// developer mode off; skipped where no Java VM can start.
class JavaBridgeTest : public StoredSettingsTest {
protected:
    void SetUp() override {
        StoredSettingsTest::SetUp();
        KIT_REQUIRE_JAVA_SIDE();
        java = kit::JavaSide::get();
        java->reset();
        GameManager::getInstance()->m_isDeveloperModeOn = false;
    }
    void TearDown() override {
        if (java) {
            java->reset();
            GameManager::getInstance()->m_isDeveloperModeOn = false;
        }
        StoredSettingsTest::TearDown();
    }

    kit::JavaSide* java = nullptr;
};

}  // namespace shelltest
