#pragma once

/// Tag class of the reward codes; the codes are written where they are used.
class RewardValue {};
