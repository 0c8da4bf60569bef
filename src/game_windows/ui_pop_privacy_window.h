// UIPopPrivacyWindow: the consent pop-up of the first start, with its four buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

class UILoading;

class UIPopPrivacyWindow : public reef::Component {
    REEF_COMPONENT(UIPopPrivacyWindow)
public:
    // The two documents; empty means the pages shipped in the content folder.
    static inline std::string URL_Privacy_Policy;
    static inline std::string URL_User_Agreement;
    reef::Handle<UILoading> Loader;

    // True when the stored "agree" is 1.
    static bool HasAgree();
    // Stores the answer handler and plays the in-animation.
    void Init(std::function<void(bool)> onWindowClose);
    // The handler of the buttons "agreement", "privacy", "agree" and "cancel".
    void OnButtonDown(const std::string& type);
    // Plays the out-animation, then runs the answer handler with result.
    void Close(bool result);
    static void SetPrivacyPolicyURL(std::string url) { URL_Privacy_Policy = std::move(url); }
    static void SetUserAgreementURL(std::string url) { URL_User_Agreement = std::move(url); }
    // The address a button opens: the set one, else file:// of the shipped page.
    static std::string PrivacyPolicyURL();
    static std::string UserAgreementURL();

    void DeclareRefs(reef::RefVisitor& v) override { v(Loader); }

private:
    std::function<void(bool)> onWindowClose;
};
