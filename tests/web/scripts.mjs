// The game scripts the browser cases run, the same in the page and in the native headless run they are
// compared with.
import { readFileSync } from 'node:fs';

export const FIRST_SCREEN = ['until layer TopLayer 10', 'wait 1'];

// From a first launch into the first case and through every section of it answered right, each one's clear
// screen passed on to the next section; the case is cleared on the last one's.
export function clearFirstStage(contentFile) {
  const stage = JSON.parse(readFileSync(contentFile, 'utf8')).data[0];
  const lines = ['until layer TopLayer 10', 'tap btn_start', 'wait 0.3', 'tap OpeningLayer', 'until layer PlayLayer 2'];
  stage.section.forEach((section, i) => {
    lines.push('until dialog QuestionDialog 6', 'wait 0.6', 'tap btn_close', 'wait 0.6',
      `tap-illust ${section.answer_x} ${section.answer_y}`, 'expect log ": correct"', 'until layer ClearLayer 2',
      'wait 0.5');
    if (i + 1 < stage.section.length) {
      lines.push('tap btn_next', 'until layer NextLayer 1', 'wait 0.3', 'tap btn_next', 'until layer PlayLayer 1');
    }
  });
  return lines;
}
