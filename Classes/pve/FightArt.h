#pragma once

/// The fight's skeletal animation exports under "animate/jianghu/", each registered with its
/// atlas sheets: zhandou (zhandou0-2, anniu, xingdian), diren (diren0-1), huihe (huihe0-1),
/// bossdazhao (bossdazhao0-5), ditu (ditu0-1), zongshanghai (zongshanghai0).
class FightArt {
public:
    FightArt() = delete;
    static constexpr const char* EXPORTS[] = {
        "animate/jianghu/zhandou.ExportJson", "animate/jianghu/diren.ExportJson",
        "animate/jianghu/huihe.ExportJson",   "animate/jianghu/bossdazhao.ExportJson",
        "animate/jianghu/ditu.ExportJson",    "animate/jianghu/zongshanghai.ExportJson",
    };
    /// Registers the six exports (and loads the "jianghu" sheet); false when one is missing.
    static bool registerExports();
    /// Removes them again.
    static void removeExports();
};
