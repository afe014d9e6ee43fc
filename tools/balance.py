#!/usr/bin/env python3
"""Plays every stage with the autoplay bot on a fresh save and on a fully
upgraded save (every upgrade at its last level, the best character) over
several seeds, and prints one table row per stage and save:
median time survived, level, kills and gold, the share of runs that reached
the stage's first boss, the share that beat it, and the share that completed
the stage. A second table tells how healing reached the bot: median seconds
spent below half health, food dropped and eaten (and eaten while below half
health), and hit points healed (and healed while below half health).

    tools/balance.py [--build build/Debug] [--seeds 10] [--first-seed 1] [--jobs 6] [--stages 0,1,2,3]
                     [--dump DIR]

It is a measuring tool, not a test: runs take minutes.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def first_boss_time(stage_file):
    with open(os.path.join(ROOT, 'content', 'stages', stage_file)) as f:
        stage = json.load(f)
    with open(os.path.normpath(os.path.join(ROOT, 'content', 'stages', stage['timeline']))) as f:
        timeline = json.load(f)
    starts = [clip['start'] for track in timeline['tracks'] if track['kind'] == 'BossTrack' for clip in track['clips']]
    return min(starts) if starts else None, stage['displayName']


def play(build, stage, save, seed, character, dump=None):
    with tempfile.TemporaryDirectory(prefix='fh-balance-') as data:
        if save == 'full':
            subprocess.run([os.path.join(build, 'tools', 'prepare_save'), data, str(character)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Stage 0 lasts 10 minutes of 60 frames; the cap only guards against a hang.
        summary = os.path.join(data, 'summary.json')
        subprocess.run([os.path.join(build, 'fernhollow'), '--headless', '--mute', '--autoplay', '--summary-json',
                        summary, '--stage', str(stage), '--seed', str(seed), '--data-dir', data,
                        '--frames', str(60 * 60 * 15)],
                       capture_output=True, text=True, timeout=1800)
        try:
            with open(summary) as f:
                text = f.read()
            if dump:
                with open(os.path.join(dump, f'stage{stage}-{save}-seed{seed}.json'), 'w') as out:
                    out.write(text)
            return json.loads(text)
        except (OSError, ValueError, IndexError):
            return {'stage': stage, 'time': 0.0, 'level': 0, 'kills': 0, 'gold': 0, 'outcome': 'no summary'}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'Debug'))
    parser.add_argument('--seeds', type=int, default=10)
    parser.add_argument('--first-seed', type=int, default=1, help='seeds run from this one on')
    parser.add_argument('--jobs', type=int, default=6)
    parser.add_argument('--stages', default=None, help='comma-separated stage ids (default: all)')
    parser.add_argument('--character', type=int, default=2, help='character of the fully upgraded save')
    parser.add_argument('--dump', default=None, help='directory that keeps every run\'s summary JSON')
    args = parser.parse_args()

    with open(os.path.join(ROOT, 'content', 'stages', 'database.json')) as f:
        stage_files = json.load(f)['stages']
    stages = [int(s) for s in args.stages.split(',')] if args.stages else list(range(len(stage_files)))

    jobs = [(stage, save, seed) for stage in stages for save in ('fresh', 'full') for seed in range(args.first_seed, args.first_seed + args.seeds)]
    if args.dump:
        os.makedirs(args.dump, exist_ok=True)
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.build, stage, save, seed, args.character, args.dump): (stage, save, seed)
                   for stage, save, seed in jobs}
        for future in concurrent.futures.as_completed(futures):
            results[futures[future]] = future.result()

    print('| stage | save | median time | median level | median kills | median gold | reached boss | beat a boss | completed |')
    print('|---|---|---|---|---|---|---|---|---|')
    for stage in stages:
        boss, name = first_boss_time(stage_files[stage])
        for save in ('fresh', 'full'):
            runs = [results[(stage, save, seed)] for seed in range(args.first_seed, args.first_seed + args.seeds)]
            med = lambda key: statistics.median(r[key] for r in runs)
            t = med('time')
            reached = sum(1 for r in runs if boss is not None and r['time'] >= boss) / len(runs)
            beat = sum(1 for r in runs if any(b.get('defeated') for b in r.get('bosses', []))) / len(runs)
            done = sum(1 for r in runs if r['outcome'] == 'completed') / len(runs)
            print(f'| {stage} {name} | {save} | {int(t) // 60}:{int(t) % 60:02d} | {med("level"):g} | {med("kills"):g} '
                  f'| {med("gold"):g} | {reached:.0%} | {beat:.0%} | {done:.0%} |')
    print()
    print('| stage | save | low health | food dropped | food eaten | eaten when low | healed | healed when low |')
    print('|---|---|---|---|---|---|---|---|')
    for stage in stages:
        _, name = first_boss_time(stage_files[stage])
        for save in ('fresh', 'full'):
            runs = [results[(stage, save, seed)].get('health', {}) for seed in range(args.first_seed, args.first_seed + args.seeds)]
            med = lambda key: statistics.median(r.get(key, 0) for r in runs)
            low = med('lowSeconds')
            print(f'| {stage} {name} | {save} | {int(low) // 60}:{int(low) % 60:02d} | {med("foodDropped"):g} '
                  f'| {med("foodEaten"):g} | {med("foodEatenWhenLow"):g} | {med("healed"):.0f} '
                  f'| {med("healedWhenLow"):.0f} |')
    sys.stdout.flush()


if __name__ == '__main__':
    main()
