// The game server's ranking boards: level, attack, defence, couples, total and daily charm,
// ten rows a page, built from "rank.json" of the sample world. The asking player's rank is
// his place on the board; "outside" gives his rank on boards where he stands far below the
// listed rows (he is then not among them).
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;
using game_state::intIn;
using rapidjson::Value;
using world_files::arrayOf;
using world_files::intOf;
using world_files::textOf;

constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr int kBoards = 6;
constexpr int kCouples = 3;
constexpr int kPageRows = 10;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "rank.json", kMaxSampleBytes);
}

/// The asking player's rank on a board where he is not listed; 0 when he is listed.
int outsideRank(const rapidjson::Document& data, int board) {
    if (!data.IsObject()) return 0;
    auto it = data.FindMember("outside");
    if (it == data.MemberEnd() || !it->value.IsObject()) return 0;
    return intOf(it->value, std::to_string(board).c_str(), 0);
}

/// The value a board sorts by, highest first.
int sortValue(const Value& p, int board) {
    switch (board) {
        case 0:
            return intOf(p, "level", 0);
        case 1:
            return intIn(arrayOf(p, "attack"), 1);
        case 2:
            return intIn(arrayOf(p, "defence"), 1);
        case 4:
            return intOf(p, "charm", 0);
        default:
            return intOf(p, "dailyCharm", 0);
    }
}

/// The player record the client reads: id 0, attack high 1 and low 2, defence high 3 and
/// low 4, charm 6, daily charm 7, level 8, power 9 and 10, name 11, portrait 12, sex 13,
/// custom portrait 17.
ReplyArray recordOf(const Value& p) {
    const Value& attack = arrayOf(p, "attack");
    const Value& defence = arrayOf(p, "defence");
    ReplyArray r;
    r.add(intOf(p, "id", 0)).add(intIn(attack, 1)).add(intIn(attack, 0)).add(intIn(defence, 1)).add(intIn(defence, 0));
    r.add(0).add(intOf(p, "charm", 0)).add(intOf(p, "dailyCharm", 0)).add(intOf(p, "level", 1));
    r.add(intIn(attack, 1)).add(intIn(defence, 1)).add(textOf(p, "name")).add(intOf(p, "portrait", 0));
    r.add(intOf(p, "sex", 0)).add(0).add(0).add(0).add(textOf(p, "customPortrait"));
    return r;
}

const Value* playerOf(const rapidjson::Document& data, int id) {
    for (const Value& p : arrayOf(data, "players").GetArray())
        if (intOf(p, "id", 0) == id) return &p;
    return nullptr;
}

/// The couple record: ids 0 and 1, luck 2, couple level 3, names 7 and 11, portraits 9 and
/// 13, the mate level 15, custom portraits 16 and 17.
ReplyArray coupleOf(const rapidjson::Document& data, const Value& c) {
    static const Value none(rapidjson::kObjectType);
    const Value* husband = playerOf(data, intOf(c, "husband", 0));
    const Value* wife = playerOf(data, intOf(c, "wife", 0));
    const Value& h = husband ? *husband : none;
    const Value& w = wife ? *wife : none;
    ReplyArray r;
    r.add(intOf(h, "id", 0)).add(intOf(w, "id", 0)).add(intOf(c, "luck", 0)).add(intOf(c, "level", 0));
    r.add(0).add(0).add(0).add(textOf(h, "name")).add(0).add(intOf(h, "portrait", 0)).add(0);
    r.add(textOf(w, "name")).add(0).add(intOf(w, "portrait", 0)).add(0).add(intOf(c, "mateLevel", 0));
    r.add(textOf(h, "customPortrait")).add(textOf(w, "customPortrait"));
    return r;
}

int pagesOf(std::size_t rows) { return static_cast<int>((rows + kPageRows - 1) / kPageRows); }

/// [0, own record, rows, rank, pages]; the couples board has no own record. A page past the
/// last has no rows.
std::string getRank(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> board = call.params.integer(0);
    const std::optional<int> page = call.params.integer(1);
    if (playerId == 0 || !board || !page || *board < 0 || *board >= kBoards || *page < 0)
        return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    ReplyArray rows;
    int rank = 0;
    int pages = 0;
    const std::size_t from = static_cast<std::size_t>(*page) * kPageRows;
    if (*board == kCouples) {
        const auto couples = arrayOf(data, "couples").GetArray();
        for (rapidjson::SizeType i = 0; i < couples.Size(); ++i) {
            if (intOf(couples[i], "husband", 0) == playerId || intOf(couples[i], "wife", 0) == playerId)
                rank = static_cast<int>(i) + 1;
            if (i >= from && i < from + kPageRows) rows.add(coupleOf(data, couples[i]));
        }
        pages = pagesOf(couples.Size());
        return ReplyArray().add(Code::SUCCESS).add(rows).add(rank).add(pages).text();
    }
    const int outside = outsideRank(data, *board);
    std::vector<const Value*> listed;
    for (const Value& p : arrayOf(data, "players").GetArray())
        if (!(outside > 0 && intOf(p, "id", 0) == playerId)) listed.push_back(&p);
    std::stable_sort(listed.begin(), listed.end(), [b = *board](const Value* x, const Value* y) {
        const int vx = sortValue(*x, b);
        const int vy = sortValue(*y, b);
        return vx != vy ? vx > vy : intOf(*x, "id", 0) < intOf(*y, "id", 0);
    });
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (intOf(*listed[i], "id", 0) == playerId) rank = static_cast<int>(i) + 1;
        if (i >= from && i < from + kPageRows) rows.add(recordOf(*listed[i]));
    }
    if (outside > 0) rank = outside;
    pages = pagesOf(listed.size());
    const Value* own = playerOf(data, playerId);
    static const Value none(rapidjson::kObjectType);
    ReplyArray ownRecord = recordOf(own ? *own : none);
    return ReplyArray().add(Code::SUCCESS).add(ownRecord).add(rows).add(rank).add(pages).text();
}

constexpr GameDataCommand kCommands[] = {
    {"RO.GETRANK", &getRank},
};
}  // namespace

std::span<const GameDataCommand> rankCommands() { return kCommands; }
}  // namespace standin::gamedata
