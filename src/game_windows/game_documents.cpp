/*
 * Builds file URLs for the shipped pages and hands them to the system's opener. The language is
 * looked up on each call, so a URL asked for after a language switch points to the other page.
 */
#include "game_windows/game_documents.h"

#include "game_state/game_text.h"

#include <filesystem>

#include "events/global_event.h"
#include "events/global_events.h"
#include "platform/services/app_services.h"
#include "platform/services/resources.h"

namespace {

// The page in the player's language: "<name>.en.html" for English, the Chinese original
// "<name>.html" otherwise.
std::string ShippedPage(const char* name) {
    using BrinUtils::I18n::I18N;
    const I18N* i18n = I18N::Existing();  // no text tables yet: the Chinese original
    const bool english = i18n && i18n->gameLang() == BrinUtils::I18n::LanguageCode::EN;
    const std::string file = std::string(name) + (english ? ".en.html" : ".html");
    // With an error code, absolute reports failure by returning an empty path instead of throwing.
    std::error_code ec;
    auto path = std::filesystem::absolute(
        std::filesystem::path(reef::Resources::Root()) / "docs" / file, ec);
    return reef::AppServices::FileUrl(path.lexically_normal().string());
}

}  // namespace

std::string PrivacyPolicyPage() { return ShippedPage("privacy"); }
std::string UserAgreementPage() { return ShippedPage("agreement"); }

void OpenDocument(const std::string& url) {
    // The failure callback can run after this function has returned, so it captures nothing, not
    // even url.
    reef::AppServices::OpenUrl(url, [] {
        using BrinEvents::GlobalEvents;
        ShowTip(kDocumentNotOpenedTip);
    });
}
