"""Regenerates every picture and sound under assets/ and checks the SVGs: python3 tools/art/make_all.py.

The output is deterministic, so a clean `git status` afterwards means the committed assets match the generators.
"""

import sys

import check_svg
import gen_comparison
import gen_dialogs
import gen_illust
import gen_items
import gen_modes
import gen_moji
import gen_play
import gen_results
import gen_scenes
import gen_sounds
import gen_timeleap
import gen_ui


def main():
    gen_ui.main()
    gen_dialogs.main()
    gen_play.main()
    gen_results.main()
    gen_scenes.main()
    gen_modes.main()
    gen_items.main()
    status = gen_illust.main([])
    status = gen_moji.main([]) or status
    status = gen_timeleap.main([]) or status
    status = gen_comparison.main([]) or status
    gen_sounds.main()
    return status or check_svg.main([])


if __name__ == "__main__":
    sys.exit(main())
