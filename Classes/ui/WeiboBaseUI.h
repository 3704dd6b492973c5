#pragma once

#include <string>

#include "ui/WQLayer.h"

/// Base of the panel that shares to a microblog. Every hook does nothing here; the sharing
/// panel overrides the ones it needs.
class WeiboBaseUI : public WQLayer {
public:
    ~WeiboBaseUI() override;

    /// Calls addWeiboEvents().
    virtual void initWeibo();
    virtual void addWeiboEvents() {}
    virtual void checkWeiboInfo() {}
    virtual void writeWeibo(const std::string& /*text*/, const std::string& /*image*/) {}
    virtual void disposeWeibo() {}

    virtual void onWeiboLoginOK(engine::Object* /*object*/) {}
    virtual void onWeiboLoginError(engine::Object* /*object*/) {}
    virtual void onWeiboLoginCancel(engine::Object* /*object*/) {}
    virtual void onWeiboGetInfoOK(engine::Object* /*object*/) {}
    virtual void onWeiboGetInfoError(engine::Object* /*object*/) {}
    virtual void onWeiboWriteOK(engine::Object* /*object*/) {}
    virtual void onWeiboWriteError(engine::Object* /*object*/) {}

protected:
    WeiboBaseUI() = default;
};
