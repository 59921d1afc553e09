#pragma once
// The maker's contact address, which is not a setting. It stands under the
// reserved ".example" domain until the real service name is settled.

inline constexpr const char* MakerContactMail = "support@vantero.example";
