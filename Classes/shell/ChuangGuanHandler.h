#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

namespace engine {
class Array;
}

/// The "CGO" push handler of the game-data connection: team-tower play. It keeps the team
/// flag and the day's run count of the player state and tells the tower screens through
/// `ChuangGuanEvent`s. A push lacking the element its member reads is logged and dropped.
class ChuangGuanHandler : public BaseRespHandler, public ChuangGuanHandlerNames {
public:
    RECORD_CREATE_FUNC(ChuangGuanHandler)

    void initActionHandlers() override;

    /// [change record, rewards...]: applies the change and hands the rest to the team reward
    /// pick.
    void zuduiGiveRewardNotify(engine::Object* data);
    /// [_, team]: "zuduiMemChange" [team].
    void zuduiMemChangeNotify(engine::Object* data);
    /// [_, team]: floats "tqd_66"; "zuduiTirenNotify" [team].
    void zuduiTirenNotify(engine::Object* data);
    /// [_, team]: "zuduiTeamnumChangeNotify" [ZENGJIA, team].
    void zuduiTeamChuangjianNotify(engine::Object* data);
    /// [_, team id]: "zuduiTeamnumChangeNotify" [JIANSHAO, team id].
    void zuduiTeamJianshaoNotify(engine::Object* data);
    /// [code, result, team id]: "zuduiKaishiNotify" ["zuduiKaishiNotify", data].
    void zuduiKaishiNotify(engine::Object* data);
    /// [_, team id]: the player is in no team; floats "tqd_67";
    /// "zuduiTeamnumChangeNotify" [JIANSHAO, team id].
    void zuduiJiesanNotify(engine::Object* data);
    /// [runs used today]: stored; floats "tqd_68" once the day's allowance is used up.
    void zuduiCostnumNotify(engine::Object* data);

private:
    /// A team record from element 1, or null (logged) when it is not a record.
    static engine::Object* teamAt(engine::Object* data, const char* command);
    static void dispatch(const char* name, engine::Array* payload);
};
