#include "game_windows/game_documents.h"

#include "game_state/game_text.h"

#include <filesystem>

#include "events/global_event.h"
#include "events/global_events.h"
#include "platform/services/app_services.h"
#include "platform/services/resources.h"

namespace {

std::string ShippedPage(const char* file) {
    std::error_code ec;
    auto path = std::filesystem::absolute(
        std::filesystem::path(reef::Resources::Root()) / "docs" / file, ec);
    return reef::AppServices::FileUrl(path.lexically_normal().string());
}

}  // namespace

std::string PrivacyPolicyPage() { return ShippedPage("privacy.html"); }
std::string UserAgreementPage() { return ShippedPage("agreement.html"); }

void OpenDocument(const std::string& url) {
    reef::AppServices::OpenUrl(url, [] {
        using BrinEvents::GlobalEvents;
        ShowTip(kDocumentNotOpenedTip);
    });
}
