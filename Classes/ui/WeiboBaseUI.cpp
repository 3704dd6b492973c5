#include "ui/WeiboBaseUI.h"

WeiboBaseUI::~WeiboBaseUI() {
    // The children go with the node itself; a virtual call from here reaches only this
    // class's own (empty) hook.
    WeiboBaseUI::disposeWeibo();
}

void WeiboBaseUI::initWeibo() { addWeiboEvents(); }
