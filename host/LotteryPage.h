#pragma once

/// Test tooling: the host script's `lottery`, which opens the nine-grid lottery page over the
/// game (its place in the event hub comes with the events), logging "lottery page: open".
namespace lottery_page {

/// Opens the page (an open one is replaced); false (logged) without the game layers.
bool open();

}  // namespace lottery_page
