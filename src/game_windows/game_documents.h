// The two documents the game shows its players, shipped as pages in the content folder
// (content/docs/). The consent window, the settings window and the main screen open them.
#pragma once

#include <string>

// file:// address of the shipped privacy policy.
std::string PrivacyPolicyPage();
// file:// address of the shipped user agreement.
std::string UserAgreementPage();
