// The system's preferred languages, through SDL (it needs no SDL_Init for this).
#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/frontend.h"

namespace sky::frontend {

std::vector<std::string> preferredLocales() {
  std::vector<std::string> tags;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return tags;
  for (const SDL_Locale* l = list; l->language; ++l)
    tags.push_back(l->country ? std::string(l->language) + "-" + l->country
                              : std::string(l->language));
  SDL_free(list);
  return tags;
}

}  // namespace sky::frontend
