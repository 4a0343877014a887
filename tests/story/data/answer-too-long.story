[Word]
[word]
