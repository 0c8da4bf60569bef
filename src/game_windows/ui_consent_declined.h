// UIConsentDeclined: what the loading scene shows once the player declined the terms where
// the application cannot quit (a browser page): the game cannot start without the
// agreement, and the terms can be read again.
#pragma once

#include "platform/core/engine.h"

class UILoading;

class UIConsentDeclined : public reef::Component {
    REEF_COMPONENT(UIConsentDeclined)
public:
    reef::Handle<UILoading> Loader;

    // Hides this page and asks for consent again.
    void ClickReadAgain();

    void DeclareRefs(reef::RefVisitor& v) override { v(Loader); }
};
