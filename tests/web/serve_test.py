#!/usr/bin/env python3
"""tools/web/serve.py as a browser meets it: the smallest encoding the request takes, cache
headers by name (content-named files for good, the rest revalidated), 304 for a tag the browser
holds, and nothing outside the site folder.

    serve_test.py REPO_ROOT"""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(sys.argv.pop(1) if len(sys.argv) > 1 else ".", "tools", "web", "serve.py")
NAMED = "game.0123456789.js"
SCRIPT = b"console.log('the game');\n" * 40
SCRIPT_GZ = gzip.compress(SCRIPT, mtime=0)
PAGE = b"<!doctype html><title>page</title>"


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = os.path.join(cls.folder.name, "site")
        os.mkdir(root)
        cls.write(root, "index.html", PAGE)
        cls.write(root, "index.html.gz", gzip.compress(PAGE, mtime=0))
        cls.write(root, NAMED, SCRIPT)
        cls.write(root, NAMED + ".gz", SCRIPT_GZ)
        cls.write(root, NAMED + ".br", b"brotli bytes")  # what is sent is what is beside it
        cls.write(cls.folder.name, "secret.txt", b"outside the site")
        os.symlink(os.path.join(cls.folder.name, "secret.txt"), os.path.join(root, "link.txt"))
        cls.server = subprocess.Popen([sys.executable, SERVE, "--port", "0", "--quiet", root],
                                      stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.rsplit(":", 1)[1].strip("/\n"))
        cls.said = line

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.folder.cleanup()

    @staticmethod
    def write(folder, name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    def get(self, path, method="GET", **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_listens_on_this_machine_only(self):
        self.assertIn("at http://127.0.0.1:", self.said)

    def test_each_request_gets_the_smallest_encoding_it_takes(self):
        cases = [
            ("br, gzip, deflate", "br", b"brotli bytes"),
            ("gzip, deflate", "gzip", SCRIPT_GZ),
            ("br;q=0, gzip", "gzip", SCRIPT_GZ),
            ("identity", None, SCRIPT),
            ("", None, SCRIPT),
        ]
        for accepted, coding, body in cases:
            with self.subTest(accepted=accepted):
                response, got = self.get("/" + NAMED, **{"Accept-Encoding": accepted})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(got, body)
                self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(response.getheader("Content-Type"), "text/javascript; charset=utf-8")

    def test_content_named_files_are_kept_for_good_and_the_page_revalidated(self):
        response, _ = self.get("/" + NAMED)
        self.assertIn("immutable", response.getheader("Cache-Control"))
        self.assertIn("max-age=31536000", response.getheader("Cache-Control"))
        page, body = self.get("/", **{"Accept-Encoding": "gzip"})
        self.assertEqual(page.getheader("Cache-Control"), "no-cache")
        self.assertEqual(page.getheader("Content-Type"), "text/html; charset=utf-8")
        self.assertEqual(gzip.decompress(body), PAGE)
        again, body = self.get("/", **{"Accept-Encoding": "gzip", "If-None-Match": page.getheader("ETag")})
        self.assertEqual(again.status, 304)
        self.assertEqual(body, b"")
        # The plain page has a tag of its own: a cache never swaps one encoding's bytes for another's.
        plain, _ = self.get("/index.html")
        self.assertNotEqual(plain.getheader("ETag"), page.getheader("ETag"))

    def test_a_head_request_has_the_headers_and_no_body(self):
        response, body = self.get("/" + NAMED, method="HEAD")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Length"), str(len(SCRIPT)))
        self.assertEqual(body, b"")

    def test_nothing_outside_the_site_nor_the_encodings_by_name(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/link.txt", "/" + NAMED + ".gz", "/missing.js",
                     "/%00", "//etc/passwd"]:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"outside the site", body)

    def test_a_bad_port_or_folder_is_a_usage_error(self):
        for args in (["--port", "70000", self.folder.name], ["--port", "x", self.folder.name], [self.folder.name]):
            with self.subTest(args=args):
                done = subprocess.run([sys.executable, SERVE] + args, capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 2, done.stderr)


if __name__ == "__main__":
    unittest.main()
