/*
 * Opens the product key under the current user; the caller owns it.
 */
#include "app_key.h"

#include "talvek/plat/reg.h"

std::unique_ptr<vqeCParReg> OpenAppKey() {
  return std::make_unique<vqeCParReg>(HKEY_CURRENT_USER, kAppKeyPath);
}
