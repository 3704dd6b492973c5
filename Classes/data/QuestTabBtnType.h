#pragma once

/// Tag class of the quest tab codes; the codes are written where they are used.
class QuestTabBtnType {};
