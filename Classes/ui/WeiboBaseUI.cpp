#include "ui/WeiboBaseUI.h"

WeiboBaseUI::~WeiboBaseUI() {
    removeAllChildren();
    // Virtual calls from a destructor reach this class's own (empty) hook.
    WeiboBaseUI::disposeWeibo();
}

void WeiboBaseUI::initWeibo() { addWeiboEvents(); }
