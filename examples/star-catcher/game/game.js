const canvas = document.querySelector("canvas");
const { width, height } = canvas;
const pen = canvas.getContext("2d");
const speaker = new AudioContext();
const chime = fetch("catch.wav").then(async (file) => speaker.decodeAudioData(await file.arrayBuffer()));

const between = (low, high) => low + Math.random() * (high - low);
const newStar = (y) => ({ x: between(40, width - 40), y, speed: between(60, 150), size: between(9, 17) });

const specks = Array.from({ length: 140 }, () => [between(0, width), between(0, height), between(0.6, 2)]);
const stars = Array.from({ length: 7 }, () => newStar(between(60, height - 180)));
const basket = { x: width / 2, y: height - 92, radius: 46 };
const heldKeys = new Set();
let score = 0;
let best = Number(localStorage.best ?? 0);

async function playChime() {
  const sound = new AudioBufferSourceNode(speaker, { buffer: await chime });
  sound.connect(speaker.destination);
  sound.start();
}

function countCatch() {
  score += 1;
  localStorage.best = best = Math.max(best, score);
  playChime().catch(() => {}); // The machine may have no sound.
}

function advance(seconds) {
  basket.x += (heldKeys.has("ArrowRight") - heldKeys.has("ArrowLeft")) * 600 * seconds;
  basket.x = Math.min(Math.max(basket.x, basket.radius), width - basket.radius);
  for (const star of stars) {
    const wasAbove = star.y < basket.y;
    star.y += star.speed * seconds;
    const caught = wasAbove && star.y >= basket.y && Math.abs(star.x - basket.x) < basket.radius;
    if (caught) countCatch();
    if (caught || star.y > height + star.size) Object.assign(star, newStar(-20));
  }
}

function drawSky() {
  const sky = pen.createLinearGradient(0, 0, 0, height);
  sky.addColorStop(0, "#0d1026");
  sky.addColorStop(1, "#2c2a66");
  pen.fillStyle = sky;
  pen.fillRect(0, 0, width, height);
  pen.fillStyle = "#ffffff70";
  for (const [x, y, size] of specks) pen.fillRect(x, y, size, size);
}

function drawStar({ x, y, size }) {
  pen.beginPath();
  for (let corner = 0; corner < 10; ++corner) {
    const angle = (corner * Math.PI) / 5 + y / 80;
    const reach = corner % 2 ? size * 0.45 : size;
    pen.lineTo(x + reach * Math.sin(angle), y - reach * Math.cos(angle));
  }
  pen.fillStyle = "#ffd75e";
  pen.fill();
}

function draw() {
  drawSky();
  stars.forEach(drawStar);
  pen.beginPath();
  pen.arc(basket.x, basket.y, basket.radius, 0, Math.PI);
  pen.fillStyle = "#2fc7b4";
  pen.fill();
  pen.fillStyle = "#eef";
  pen.font = "600 22px system-ui, sans-serif";
  pen.fillText(`Score ${score}    Best ${best}`, 16, 36);
}

function frame(before, now) {
  advance(Math.min((now - before) / 1000, 0.1));
  draw();
  requestAnimationFrame((next) => frame(now, next));
}

addEventListener("pointermove", (event) => {
  const scale = Math.min(innerWidth / width, innerHeight / height);
  basket.x = width / 2 + (event.clientX - innerWidth / 2) / scale;
});
addEventListener("keydown", (event) => heldKeys.add(event.key));
addEventListener("keyup", (event) => heldKeys.delete(event.key));
addEventListener("blur", () => heldKeys.clear());
frame(0, 0);
