/*
 * Checks which language a locale string maps to and which addresses OpenURL passes on to its
 * handler. The handler is static state shared by the whole program, so the URL test puts it in
 * place and takes it out itself.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

using engine::Platform;
using engine::SystemLanguage;

TEST(Platform, LanguageNamesAndLocales) {
    struct Case {
        const char* text;
        SystemLanguage lang;
    } cases[] = {
        {"ja", SystemLanguage::Japanese},          {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"en", SystemLanguage::English},           {"en_US.UTF-8", SystemLanguage::English},
        {"zh-Hans", SystemLanguage::ChineseSimplified}, {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional}, {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"ko_KR.UTF-8", SystemLanguage::Korean},   {"C", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::Unknown},
    };
    for (auto& c : cases) EXPECT_EQ(Platform::ParseLanguage(c.text), c.lang) << c.text;
}

TEST(Platform, OpenUrlRefusesNonWebAddresses) {
    EXPECT_FALSE(Platform::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Platform::OpenURL("; rm -rf /"));
    std::string opened;
    // The lambda holds a reference to the local string, so it must be removed before the test
    // returns; a later OpenURL call would otherwise write to a dead object.
    Platform::SetOpenURLHandler([&](const std::string& u) { opened = u; return true; });
    EXPECT_TRUE(Platform::OpenURL("https://example.com/a b"));
    EXPECT_EQ(opened, "https://example.com/a b");
    Platform::SetOpenURLHandler(nullptr);
}
