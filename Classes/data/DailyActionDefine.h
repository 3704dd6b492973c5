#pragma once

/// Tag class of the daily-action codes; the codes are written where they are used.
class DailyActionDefine {};
