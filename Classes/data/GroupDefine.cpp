/*
 * Maps faction codes to badge picture names; SANREN has no case and gets "qun".
 */
#include "data/GroupDefine.h"

std::string GroupDefine::getGroupText(int group) {
    switch (group) {
        case WEI:
            return "wei";
        case SHU:
            return "shu";
        case WU:
            return "wu";
        default:
            return "qun";
    }
}
