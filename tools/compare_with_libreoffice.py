#!/usr/bin/env python3
"""How close dovudor-cli's slides come to LibreOffice's: greyscale SSIM (8 px windows every
4 px) of the first and middle slide of each deck at 960 px, LibreOffice's through its PDF and
pdftoppm. Needs soffice, pdftoppm, pdfinfo and ImageMagick's convert; LibreOffice's pictures
are kept in OUTDIR and reused. For measuring by hand, never a test.

usage: compare_with_libreoffice.py DOVUDOR_CLI OUTDIR DECK...
prints one "SSIM deck slide" line per slide, then the mean and the lowest."""
import os, subprocess, sys

def read_pnm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos+1].isspace(): pos += 1
        if data[pos:pos+1] == b'#':
            pos = data.index(b'\n', pos); continue
        start = pos
        while not data[pos:pos+1].isspace(): pos += 1
        fields.append(data[start:pos])
    pos += 1
    magic, w, h = fields[0], int(fields[1]), int(fields[2])
    px = data[pos:]
    if magic == b'P5':
        return w, h, list(px[:w*h])
    grey = [int(0.299*px[i] + 0.587*px[i+1] + 0.114*px[i+2]) for i in range(0, 3*w*h, 3)]
    return w, h, grey

def integral(w, h, values):
    table = [0.0] * ((w+1)*(h+1))
    for y in range(h):
        run = 0.0; row = y*w; t0 = y*(w+1); t1 = (y+1)*(w+1)
        for x in range(w):
            run += values[row+x]
            table[t1+x+1] = table[t0+x+1] + run
    return table

def ssim(a, b):
    (w, h, x), (w2, h2, y) = a, b
    W, H = min(w, w2), min(h, h2)
    x = [x[r*w+c] for r in range(H) for c in range(W)]
    y = [y[r*w2+c] for r in range(H) for c in range(W)]
    sx, sy = integral(W, H, x), integral(W, H, y)
    sxx = integral(W, H, [v*v for v in x]); syy = integral(W, H, [v*v for v in y])
    sxy = integral(W, H, [p*q for p, q in zip(x, y)])
    c1, c2, n, k, step = (0.01*255)**2, (0.03*255)**2, 64, 8, 4
    def box(t, r, c):
        return t[(r+k)*(W+1)+c+k] - t[r*(W+1)+c+k] - t[(r+k)*(W+1)+c] + t[r*(W+1)+c]
    total = count = 0
    for r in range(0, H-k+1, step):
        for c in range(0, W-k+1, step):
            mx, my = box(sx, r, c)/n, box(sy, r, c)/n
            vx = box(sxx, r, c)/n - mx*mx; vy = box(syy, r, c)/n - my*my
            cov = box(sxy, r, c)/n - mx*my
            total += ((2*mx*my + c1)*(2*cov + c2)) / ((mx*mx + my*my + c1)*(vx + vy + c2))
            count += 1
    return total / count

def main():
    cli, out, decks = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out, exist_ok=True)
    scores = []
    for deck in decks:
        # The extension stays in the name: a corpus may hold a deck as both .ppt and .pptx.
        name = os.path.basename(deck).replace('.', '_')
        pdf = os.path.join(out, name + '.pdf')
        if not os.path.exists(pdf):
            # Hidden slides too, so that page N of the PDF is slide N of the deck.
            subprocess.run(['soffice', '--headless', '--convert-to', 'pdf:impress_pdf_Export:'
                            '{"ExportHiddenSlides":{"type":"boolean","value":"true"}}',
                            '--outdir', out, deck], capture_output=True, timeout=300)
            made = os.path.join(out, os.path.splitext(os.path.basename(deck))[0] + '.pdf')
            if os.path.exists(made):
                os.replace(made, pdf)
        if not os.path.exists(pdf):
            print(f'{name}: LibreOffice made no PDF', file=sys.stderr); continue
        pages = int([l for l in subprocess.run(['pdfinfo', pdf], capture_output=True, text=True)
                     .stdout.splitlines() if l.startswith('Pages:')][0].split()[1])
        for slide in sorted({1, pages//2 + 1}):
            ref = os.path.join(out, f'{name}-{slide}-lo')
            if not os.path.exists(ref + '.pgm'):
                subprocess.run(['pdftoppm', '-gray', '-f', str(slide), '-l', str(slide), '-singlefile',
                                '-scale-to-x', '960', '-scale-to-y', '-1', pdf, ref], check=True)
            png = os.path.join(out, f'{name}-{slide}-ours.png')
            r = subprocess.run([cli, 'render', deck, '--slide', str(slide), '--width', '960', '-o', png],
                               capture_output=True, text=True)
            if r.returncode != 0:
                print(f'{name} {slide}: render failed: {r.stderr.strip()}', file=sys.stderr); continue
            ppm = png[:-4] + '.ppm'
            with open(ppm, 'wb') as f:
                subprocess.run(['convert', png, 'ppm:-'], stdout=f, check=True)
            score = ssim(read_pnm(ppm), read_pnm(ref + '.pgm'))
            scores.append(score)
            print(f'{score:.4f} {name} {slide}', flush=True)
    print(f'mean {sum(scores)/len(scores):.4f} over {len(scores)} slides, lowest {min(scores):.4f}')

main()
