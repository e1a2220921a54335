#pragma once

// The program's fixed settings: who makes it and where its users find the makers.

namespace settings {

// The line about the makers that the about box shows.
inline constexpr char MakerNotice[] = "Made by the Dovudor developers. Free to use.";
// Where users write for support.
inline constexpr char SupportMail[] = "support@dovudor.org";
// The makers' web site.
inline constexpr char WebSite[] = "https://www.dovudor.org";

} // namespace settings
