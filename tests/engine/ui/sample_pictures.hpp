/*
 * Holds SVG text as constants that tests write to disk as picture files; raster_test.cpp compares
 * drawn pixels with these colours, so a change here can change what it has to expect.
 */
#pragma once

namespace rotfang::test {

// Two small pictures in the kit's style, for tests that draw an interface.

constexpr const char* PanelSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="128">
  <defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#5750A6"/><stop offset="100%" stop-color="#40389A"/></linearGradient></defs>
  <rect x="2" y="9" width="116" height="116" rx="24" fill="#1A1433" opacity="0.5"/>
  <rect x="2" y="2" width="116" height="116" rx="24" fill="#352475" stroke="#1A1433" stroke-width="4"/>
  <rect x="4" y="4" width="112" height="104" rx="22" fill="url(#f)"/>
</svg>)svg";

// The view box puts the origin in the middle. The stroke of 8 adds 4 around the shape, which then
// reaches x 31 and y 29, just within the edge at 32.
constexpr const char* GemSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="-32 -32 64 64">
  <path d="M-15-20H15L27-5L0 25L-27-5Z" fill="#1A1433" stroke="#1A1433" stroke-width="8" stroke-linejoin="round"/>
  <path d="M-15-20H15L27-5L0 25L-27-5Z" fill="#12B5A8"/>
  <path d="M-15-20H15L27-5H-27Z" fill="#2EF0C8"/>
</svg>)svg";

}  // namespace rotfang::test
