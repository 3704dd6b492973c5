#pragma once

#include "engine/base/Object.h"

/// What both item popups share: applying the records of a purchase and the texts of a reply.
namespace popup_end {

/// Applies the purchase part of a buy reply, [code, change, item record, (second change)];
/// false (the error text or "tqd_134" floated, nothing applied) for a refused or malformed one.
bool applyPurchase(engine::Object* reply, const char* command);
/// Applies a change record; false when the element is not one.
bool applyExchange(engine::Object* element);
/// The floating text of a failure code.
void floatCode(int code);

}  // namespace popup_end
