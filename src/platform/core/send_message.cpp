/*
 * Offers a named message to a node's components in index order and counts those that ran it.
 */
#include "platform/core/send_message.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace reef {

int SendMessage(Node& node, std::string_view message, SendMessageOptions options) {
    int ran = 0;
    // By index: a receiver may add components to its node.
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        // Tested as each component's turn comes, so one disabled by an earlier receiver is
        // skipped.
        if (!c || !c->Enabled() || c->IsPendingDestroy()) continue;
        if (auto* r = dynamic_cast<IMessageReceiver*>(c); r && r->ReceiveMessage(message)) ++ran;
    }
    if (ran == 0 && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage {} has no receiver on {}", message, node.Path());
    return ran;
}

}  // namespace reef
