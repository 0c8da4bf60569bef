// The two documents the game shows its players, shipped as pages in the content folder
// (content/docs/) in Chinese and in English. The consent window, the settings window and the
// main screen open them, in the language the game is shown in.
#pragma once

#include <string>

// file:// address of the shipped privacy policy in the current language.
std::string PrivacyPolicyPage();
// file:// address of the shipped user agreement in the current language.
std::string UserAgreementPage();

// The tip shown when a document does not open (no browser, no opener on the system).
inline constexpr const char* kDocumentNotOpenedTip = "tip.documentNotOpened";
// Opens a document in the system browser; when that fails, now or once the opener has
// given up, the player is told with a "NoticeTip".
void OpenDocument(const std::string& url);
