[A]
[B]
[Name]!
<[Loop]>
