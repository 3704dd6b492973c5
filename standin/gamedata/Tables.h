/*
 * Expands Tables.inc into one function declaration per listed table, each returning its commands.
 */
#pragma once

#include <span>

#include "standin/GameDataServer.h"

namespace standin::gamedata {

#define STANDIN_GAME_DATA_TABLE(name) std::span<const GameDataCommand> name();
#include "standin/gamedata/Tables.inc"
#undef STANDIN_GAME_DATA_TABLE

}  // namespace standin::gamedata
