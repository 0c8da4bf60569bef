// A content folder of text files for the localization tests, an engine, an in-memory store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data_tables/csv_helper.h"
#include "localization/i18n.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

class I18nFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    // The root in force before the test, put back in TearDown so that other tests in the same
    // process find their content.
    std::string oldRoot;
    // Owned here and created late by Start, so that a test can write its files and settings first.
    // A test that wants a fresh start deletes it and sets it to null.
    reef::Engine* engine = nullptr;

    void SetUp() override {
        // The process id and the test's name keep test processes running at the same time out of
        // each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("i18n_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "i18n");
        oldRoot = reef::Resources::Root();
        reef::Resources::SetRoot(dir.string());
        reef::Resources::ClearCache();
        // The parsed tables have a cache of their own, apart from the resource cache, and both
        // could still hold another test's files.
        BrinUtils::EasyCSV::CsvHelper::Clear();
        reef::Settings::OpenInMemory();
        reef::AppServices::SetDeviceLanguage(reef::SystemLanguage::English);
        // A static value, so a change made by an earlier test would otherwise carry over.
        BrinUtils::I18n::I18N::_defaultLang = BrinUtils::I18n::LanguageCode::EN;
    }
    void TearDown() override {
        // The engine goes first, while the settings and resources it was started with are still in
        // place. Null is fine if Start was never called.
        delete engine;
        reef::Resources::SetRoot(oldRoot);
        reef::Resources::ClearCache();
        BrinUtils::EasyCSV::CsvHelper::Clear();
        reef::Settings::Close();
        reef::AppServices::SetDeviceLanguage(std::nullopt);
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& path, const std::string& text) {
        // Binary mode keeps the \r\n and \r line ends exactly as a test gives them. Only the i18n
        // subfolder exists, so path must lie in it or at the top.
        std::ofstream(dir / path, std::ios::binary) << text;
    }
    // The configuration with a word file, optional section and list files.
    void Config(const std::string& words, bool langSave = true, const std::string& section = {},
                const std::string& lists = "[]", int defaultLang = 0, bool keepDebug = false) {
        Write("i18n/words.csv", words);
        std::string sectionPath;
        if (!section.empty()) {
            Write("i18n/sections.txt", section);
            sectionPath = "i18n/sections";
        }
        // The paths in the configuration carry no extension, though the files do. The lists text
        // is pasted in as it is, so it must already be a valid JSON array.
        Write("i18n/I18nConfig.json",
              "{\"defaultLang\":" + std::to_string(defaultLang) + ",\"keepDebugLanguage\":" +
                  (keepDebug ? "true" : "false") +
                  ",\"langWordFile\":\"i18n/words\",\"langSectionFile\":\"" + sectionPath +
                  "\",\"textFiles\":" + lists + ",\"langSave\":" + (langSave ? "true" : "false") +
                  "}");
    }
    // Starts an engine; the first read of the instance runs Init.
    BrinUtils::I18n::I18N* Start() {
        if (!engine) engine = new reef::Engine;
        return BrinUtils::I18n::I18N::Instance();
    }
};

// Rows may be shorter than the header, and "start" appears twice to show which row wins. The \\n
// is a backslash and an n in the file, which the lookup turns into a line break. The padded cells
// are quoted because they contain commas.
inline const char* kWords =
    "key,EN,ZH,TW,note\r\n"
    "string,string,string,string,string\r\n"
    "start,Start,开始,開始,button\r\n"
    "onlyEn,English only\r\n"
    "multi,one\\ntwo,一\\n二,,\r\n"
    "blankZh,Blank,,,\r\n"
    "remain,{0} left today,今日剩余{0}次,,\r\n"
    "padded,\"[{0,4}][{0,-4}]{1:D3}\",\"[{0,4}][{0,-4}]{1:D3}\",,\r\n"
    "money,{0:N0} yuan,{0:N0}元 {0:F1},,\r\n"
    "start,Again,再来,,\r\n";
