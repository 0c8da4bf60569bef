// The two documents the game shows its players, shipped as pages in the content folder
// (content/docs/). The consent window, the settings window and the main screen open them.
#pragma once

#include <string>

// file:// address of the shipped privacy policy.
std::string PrivacyPolicyPage();
// file:// address of the shipped user agreement.
std::string UserAgreementPage();

// The tip shown when a document does not open (no browser, no opener on the system).
inline constexpr const char* kDocumentNotOpenedTip = "tip.documentNotOpened";
// Opens a document in the system browser; when that fails, now or once the opener has
// given up, the player is told with a "NoticeTip".
void OpenDocument(const std::string& url);
