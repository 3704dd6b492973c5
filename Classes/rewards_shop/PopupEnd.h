#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Label.h"

class WQCallbackContainer;
class WQLabel;

/// What both item popups share: applying the records of a purchase and the texts of a reply.
namespace popup_end {

/// Applies the purchase part of a buy reply, [code, change, item record, (second change)];
/// false (the error text or "tqd_134" floated, nothing applied) for a refused or malformed one.
bool applyPurchase(engine::Object* reply, const char* command);
/// Applies a change record; false when the element is not one.
bool applyExchange(engine::Object* element);
/// The floating text of a failure code.
void floatCode(int code);
/// Ends `popup` once: `ended` is set, the callback runs and is cleared, and `closeEvent` is
/// posted; a second end does nothing.
void endOnce(engine::Object* popup, bool& ended, WQCallbackContainer* callback, const char* closeEvent);
/// A black label of the popups' font in a w x h box at as3 (x, y).
WQLabel* label(float w, float h, int size, const std::string& content, float x, float y,
               engine::TextHAlignment align = engine::TextHAlignment::Left);
/// Sends `command` [item id, 1], the popups' one-item buy or use, answered to (target, selector).
void send(const char* command, int itemId, engine::Object* target, engine::SelCallFuncO selector);

}  // namespace popup_end
